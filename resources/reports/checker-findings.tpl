<html>
<head>
<meta name="report-title" content="ZAV Ivizozi Findings">
<meta name="report-description" content="The limits and results of the last ZAV Ivizozi run, every explanation recorded for a finding, and the activities that still lack logic or carry large float.">
<title>{{project_title:h}} - ZAV Ivizozi Findings</title>
</head>
<body>
<font size="+2"><b>{{project_title:h}}</b></font><br>
<font size="+1">ZAV Ivizozi Findings</font><br>
Last run {{cpm_checker_run_date:h}}: <b>{{cpm_checker_result:h}}</b><p>
{{CHECKER:x-cpm-checker-table=}}
<p>
<font size="+1"><b>Activities by Total Float</b></font><p>
{{FLOAT:x-activity-table=filter [percent-complete, less-than, 100], sort-by total-float, columns [id, description, total-float=Total Float, free-float=Free Float, duration]}}
</body>
</html>
