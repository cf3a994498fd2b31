<html>
<head>
<meta name="report-title" content="Cost Accounts">
<meta name="report-description" content="The cost account tree with budgets, amounts billed and the estimated cost at completion, followed by the activities that carry cost.">
<title>{{project_title:h}} - Cost Accounts</title>
</head>
<body>
<font size="+2"><b>{{project_title:h}}</b></font><br>
<font size="+1">Cost Accounts</font><br>
Data date {{data_date:h}}, report run {{run_date:h}}<p>
<table border="0" cellspacing="2" cellpadding="1">
<tr><td><b>Budget</b></td><td>{{budgeted_total:h}}</td></tr>
<tr><td><b>Billed to date</b></td><td>{{billed_total:h}} ({{billed_total_percent:h}}%)</td></tr>
<tr><td><b>Cost to complete</b></td><td>{{cost_to_complete:h}}</td></tr>
<tr><td><b>Estimated total cost</b></td><td>{{cost_total:h}}</td></tr>
</table>
<p>
{{ACCOUNTS:x-cost-account-table=columns [budget, billed, budget-remaining, est-remaining-cost=To Complete, est-total-cost, est-total-variance=Variance]}}
<p>
<font size="+1"><b>Activity Costs</b></font><p>
{{COSTS:x-activity-table=sort-by id, columns [id, description, cost-account=Account, budgeted-cost=Budget, cost-to-date=Billed, percent-complete=Done]}}
</body>
</html>
